#include "Foundation/IO/LogBuilder.h"

#include <utility>

namespace Foundation::IO {

LogBuilder::LogBuilder(AdapterFactory adapterFactory) : factory_(std::move(adapterFactory)) {
    if (factory_) adapters_ = factory_();
}

}  // namespace Foundation::IO
