# Writes the page's sw.js from sw.js.in: the build's name, a hash of every file of the page, and
# the list of those files, so that any change to any of them makes a new service worker.  A
# file left in the folder by an earlier build that is no longer the page's is removed: the
# folder is what goes onto a server.
#   cmake -DPAGE=dir -DFILES="name;name;..." -DTEMPLATE=sw.js.in -P serviceworker.cmake
cmake_minimum_required(VERSION 3.25)
set(all "")
set(quoted "'./'")
foreach(name ${FILES})
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND all "${name} ${hash}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING ${build} 0 16 DORVALE_BUILD)
set(DORVALE_FILES ${quoted})
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)

file(GLOB present RELATIVE ${PAGE} ${PAGE}/*)
foreach(name ${present})
  if(NOT name STREQUAL "sw.js" AND NOT name IN_LIST FILES AND NOT IS_DIRECTORY ${PAGE}/${name})
    file(REMOVE ${PAGE}/${name})
  endif()
endforeach()
