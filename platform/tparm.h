// Terminfo's parameterised strings (cursor motions, colours) expanded without a terminal
// library, so that the renderer runs wherever there is a C++ compiler.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Expands `cap` with up to nine integer parameters, as terminfo(5) describes its %-language:
// %p1..%p9, %d %o %x %X %c %s with printf flags, width and precision (%:-3d, %02d, %.2x), %i,
// %{n}, %'c', %l, %+ %- %* %/ %m %& %| %^ %= %< %> %A %O %! %~, %? %t %e %;, %Pa/%ga (and the
// capital variables).  A parameter is always a number: %s prints it as one, %l its length.
// Padding ("$<5>") is left in place; see padless().
std::string tparm(std::string_view cap, std::initializer_list<int> params = {});

// The string without terminfo's padding ("$<5>", "$<2*/>"): a pty wants none, and sent as it
// stands it would show as text.
std::string padless(std::string_view s);

}  // namespace platform
