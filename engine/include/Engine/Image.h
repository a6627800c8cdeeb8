#pragma once

#include <string>

#include "Engine/Color.h"
#include "Engine/MonoBehaviour.h"

namespace Engine {

class Image : public MonoBehaviour {
public:
    Color color;
    std::string sprite;  // name of the picture, if any
    bool raycastTarget = true;
};

}  // namespace Engine
