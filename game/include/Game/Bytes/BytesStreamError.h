#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// A byte stream that cannot go on: a read past the end of the buffer or of the current object, a
// value in a form the writer never produces, or a write the stream may not make.
class BytesStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Game
