#pragma once

#include <functional>
#include <string>

#include "common/DynObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
class Timeline;
}  // namespace engine

// A layer showing one studio scene file: screens find its nodes by name, swap pictures, play
// node sounds and timeline clips, and hear every button release in one place.
class StudioLayer : public engine::Layer, public DynObject {
    DYN_DECLARE_CLASS(StudioLayer)

  public:
    static const std::string generalBtnSound;

    static StudioLayer* create(const std::string& file);
    // For pop-ups and overlays that keep the size they were authored at.
    static StudioLayer* createNoLayout(const std::string& file);

    StudioLayer() = default;
    ~StudioLayer() override;
    bool init() override;

    virtual bool getIsChange() const { return isChange; }
    virtual void setIsChange(bool change) { isChange = change; }
    virtual void touchBtn(engine::Ref* sender, engine::ui::TouchEventType type);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFileNoLayout(const std::string& file);
    virtual void clickBtn(engine::ui::Widget* /*widget*/) {}

    engine::Node* getNodeByName(const std::string& name) const;
    // The world position of the node's anchor; (0, 0) when there is no such node.
    engine::Vec2 getPosinWord(const std::string& name) const;
    void changeNode(const std::string& name, engine::Texture2D* texture);
    void changeNode(const std::string& name, engine::SpriteFrame* frame);
    void changeNode(const std::string& name, const std::string& pictureFile);
    void changeNode(const std::string& name, engine::Sprite* sprite);
    // The effect id, or -1 when the node, its "Audio" child or that child's sound is missing.
    int playNodeSound(const std::string& name);

    engine::Timeline* getAction() const { return m_timeline; }
    // `callback` runs once, at the clip's last frame. False (the callback dropped) when there
    // is no timeline or no clip of that name, so a caller waiting for the end can go on.
    bool playAction(const std::string& name, std::function<void()> callback = nullptr,
                    bool loop = false);

    void registLisnter(engine::Node* node);
    void removeLesner(engine::Node* node);

    engine::Node* getRoot() const { return m_root; }
    const std::string& getFileName() const { return m_fileName; }
    void setClickCallback(std::function<void(engine::ui::Widget*)> callback) {
        m_clickCallback = std::move(callback);
    }
    bool hasClickCallback() const { return static_cast<bool>(m_clickCallback); }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

  protected:
    // While true, button touches are ignored: transitions, dialogs closing.
    bool isChange = true;

  private:
    bool loadFile(const std::string& file, bool fitToVisibleSize);
    void replacePicture(const std::string& name, engine::SpriteFrame* frame);
    void playPressFeedback(engine::Node* button);
    void playClickSound(engine::ui::Widget* button);

    std::function<void()> m_pendingActionCallback;
    engine::Node* m_root = nullptr;          // a child of the layer
    engine::Timeline* m_timeline = nullptr;  // retained
    std::string m_fileName;
    std::function<void(engine::ui::Widget*)> m_clickCallback;
};
