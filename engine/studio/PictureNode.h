#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// The scene-file "Sprite" until the renderer's sprite can stand in for it: a node that keeps
// the name of its picture, so that trees, look-ups and layout work already.
class PictureNode : public Node {
  public:
    static PictureNode* create(const std::string& picture);
    bool init(const std::string& picture);

    const std::string& getPicture() const { return m_picture; }
    void setPicture(const std::string& picture) { m_picture = picture; }

    PictureNode() = default;

  private:
    std::string m_picture;
};

}  // namespace engine
