// The files the game keeps between runs: where they live (the XDG base folders), a whole file
// written so that a crash leaves either the old one or the new one and never a part, a file
// read back whole, and a file that cannot be used moved aside rather than deleted.  Every
// failure comes back as words for the player; nothing here ends the program or prints.
//
// In the page the same calls work on the browser's storage (platform/browserpage.cpp mounts
// it and is told of every write, so that it can send the change on to IndexedDB).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

// $XDG_STATE_HOME/dorvale (else ~/.local/state/dorvale): the game in progress.
std::string statefolder();
// $XDG_DATA_HOME/dorvale (else ~/.local/share/dorvale): the records of the games played.
// Either is "" when neither its variable nor HOME names an absolute folder.  A relative value
// of the variable is ignored, as the XDG rules say.
std::string datafolder();

struct outcome {
    bool ok = true;
    std::string error;   // what went wrong, naming the file and the system's reason
    std::string reason;  // the reason alone ("No space left on device"), for a short message
};

// The folder and any of its parents that are missing, made for this user alone.
outcome makefolder(const std::string& path);

// Writes bytes as path: a new file beside it, written whole and flushed to the disk, renamed
// over the old one, and the folder flushed so that the rename lasts too.  On failure the old
// file is as it was, and the new one is removed.  Makes the folder when it is missing.
outcome writewhole(const std::string& path, std::string_view bytes);

struct readback {
    enum kind { OK, MISSING, UNREADABLE };
    kind status = MISSING;
    std::string bytes;
    std::string error;   // for UNREADABLE: why ("is a folder", "Permission denied", ...)
};
// The whole of a plain file, of at most maxbytes.  MISSING also when a file stands where one
// of the folders on its way should be.
readback readwhole(const std::string& path, std::size_t maxbytes);

// Renames path (a file, or whatever stands there) to path.tag, or path.tag-2, -3, ... when
// that is taken; `moved` gets the new path.  Nothing is removed.
outcome moveaside(const std::string& path, const std::string& tag, std::string& moved);

// The names (not paths) of the plain files in folder whose names end with `ending`, sorted.
std::vector<std::string> listfolder(const std::string& folder, const std::string& ending);

// The name the user logged in with, or "" when it cannot be told (and in the page).
std::string username();

// The last contents meant for path that have not been written yet: written by writestaged(),
// which runs when the program ends by exit() (a signal that ends the program is acted on
// outside its handler, then exit() is called), unless writewhole() of the same path came
// first.  Only one path is staged at a time.
void stage(const std::string& path, std::string bytes);
void writestaged();

// Temporary files of writewhole() for path left behind by a run that was killed mid-write
// (their process is gone), removed.
void sweep(const std::string& path);

// Called after every file that writewhole() or moveaside() changed: the page sends the
// change on to the browser's storage.  nullptr (the default) for none.
void onchange(void (*changed)());

// A file handed to the player to keep elsewhere: in the page, downloaded as `name`.  False
// where nothing can take it (the terminal has its folders: the player opens them) or when it
// cannot be read.
bool offer(const std::string& path, const std::string& name);
bool canoffer();
// Set by the page's binding: takes the name and the bytes.
void onoffer(void (*take)(const std::string& name, const std::string& bytes));

}  // namespace platform::files
