# Writes the weights file IN as the C++ source OUT: an array of its bytes and the function that
# hands it over, so the program needs no file at run time.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
# Lines of 32 bytes.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){32})" "\\1\n" body "${body}")
file(WRITE ${OUT}.tmp "// Made from coach/weights.bin by coach/embed.cmake at build time; not to be edited.
#include <cstddef>

namespace coach {

namespace {
const unsigned char weights[${bytes}] = {
${body}
};
}  // namespace

const unsigned char* builtinweights(size_t& size) {
    size = sizeof weights;
    return weights;
}

}  // namespace coach
")
file(RENAME ${OUT}.tmp ${OUT})
