#pragma once

#include <string>
#include <vector>

#include "common/KDAdapter.h"
#include "engine/base/Containers.h"
#include "engine/render/Sprite.h"

// Serves a prepared, ordered list of pictures: each becomes the picture of a new menu item that
// wobbles in (squashed, stretched, at rest) whenever the grid lays it out.
class KSSimpleAdapter : public KDAdapter {
  public:
    static KSSimpleAdapter* create(const engine::Vector<engine::Sprite*>& pictures);
    bool init(const engine::Vector<engine::Sprite*>& pictures);
    // The pictures held before are let go.
    void setData(const engine::Vector<engine::Sprite*>& pictures) { m_pictures = pictures; }
    const engine::Vector<engine::Sprite*>& getData() const { return m_pictures; }

    // One picture per file, in order. A picture that cannot be loaded is logged and becomes an
    // empty one of the size of the first that loaded, so every later picture keeps its index.
    static engine::Vector<engine::Sprite*> loadPictures(const std::vector<std::string>& files);

    int getCount() const override { return int(m_pictures.size()); }
    bool isEmpty() const override { return m_pictures.empty(); }
    // The first picture's size; 0 without pictures.
    float getItemWidth() const override;
    float getItemHeight() const override;
    engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;

  private:
    engine::Vector<engine::Sprite*> m_pictures;
};
