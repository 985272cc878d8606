# Installs the build into a fresh prefix and checks that the program, its manual and the
# man page land where a packager expects them.
#   cmake -DBUILDDIR=<build> -DPREFIX=<empty folder> -P checkinstall.cmake
if(NOT BUILDDIR OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -DBUILDDIR=... -DPREFIX=... -P checkinstall.cmake")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILDDIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

set(missing "")
foreach(f bin/dorvale share/doc/dorvale/dorvale6.doc share/man/man6/dorvale.6)
  if(NOT EXISTS "${PREFIX}/${f}" OR IS_DIRECTORY "${PREFIX}/${f}")
    list(APPEND missing "${f}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed under ${PREFIX}: ${missing}")
endif()

# An installed program that cannot be run, or an empty manual, is no install.
execute_process(COMMAND test -x "${PREFIX}/bin/dorvale" RESULT_VARIABLE notexecutable)
if(notexecutable)
  message(FATAL_ERROR "${PREFIX}/bin/dorvale is not executable")
endif()
foreach(f share/doc/dorvale/dorvale6.doc share/man/man6/dorvale.6)
  file(SIZE "${PREFIX}/${f}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${PREFIX}/${f} is empty")
  endif()
endforeach()
message(STATUS "install tree complete under ${PREFIX}")
