// The evaluator with the nets compiled into the program.  (Apart from the rest of the coach so
// that the trainer, which makes those nets, builds without them.)
#include <stdexcept>
#include <string>

#include "coach/evaluator.h"

namespace coach {

namespace {

netpair builtinnets() {
    size_t size;
    const unsigned char* data = builtinweights(size);
    netpair nets;
    std::string error;
    if (!readnets(data, size, nets, error))
        throw std::runtime_error("the coach's compiled-in weights: " + error);
    return nets;
}

}  // namespace

evaluator::evaluator() : evaluator(builtinnets()) {}

}  // namespace coach
