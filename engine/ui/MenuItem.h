#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// An entry of a Menu: it is selected while the finger is on it and activated when the finger
// lifts there. A disabled item is never selected or activated.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override;
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Calls the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Where the item takes touches: its bounding box in its parent's space.
    Rect rect() const { return getBoundingBox(); }

  protected:
    virtual void showState() {}

  private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item shown by image nodes: the normal one, and optionally one while selected and one
// while disabled (each falls back to the normal one). The item takes the normal image's size;
// colour and opacity given to the item reach the images.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage = nullptr,
                                  Node* disabledImage = nullptr, Callback callback = nullptr);
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                        Callback callback);

    // Each replaces (and removes) the image shown before; null leaves no image of that kind.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

  protected:
    void showState() override;

  private:
    void replaceImage(Node*& slot, Node* image);

    Node* m_normalImage = nullptr;  // children
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

// The same from picture files. A picture that cannot be loaded is logged and leaves an
// empty image, so the item still exists (with no size) and the caller goes on.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback);
    bool initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disabledImage, Callback callback);
};

}  // namespace engine
