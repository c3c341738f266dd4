/*
 * Creates a node that keeps its picture's name, stored only after Node::init has succeeded.
 */
#include "engine/studio/PictureNode.h"

namespace engine {

PictureNode* PictureNode::create(const std::string& picture) {
    return createWithInit<PictureNode>(picture);
}

bool PictureNode::init(const std::string& picture) {
    if (!Node::init())
        return false;
    m_picture = picture;
    return true;
}

}  // namespace engine
