// The key decoder under arbitrary bytes: what must hold whatever a terminal sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Decodes `data` (its first byte picks the terminal type's table and the locale) fed whole,
// byte by byte and with the escape delay running out after every byte.  Returns "" when every
// rule held, else what broke: the same events however the bytes are split, nothing held back
// once the delay is over, no key outside the DOS codes, no more events than bytes, mouse
// positions from 0.
std::string checkkeybytes(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
