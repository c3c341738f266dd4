#pragma once

#include <string>

#include "common/BaseStepLayer.h"
#include "common/systemfunction/STSystemFunction.h"

namespace engine {
class Image;
class RenderTexture;
class Sprite;
}  // namespace engine

// The photo page over an eating screen: the picture of the table in a frame, kept in the
// album, sent by e-mail, or closed. While it is open nothing under it reacts.
class AblumLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(AblumLayer)

  public:
    static constexpr const char* kSceneFile = "albumLayer.csb";
    static constexpr const char* kAlbumName = "PelmoraFood";
    static constexpr const char* kSavedMessage = "Image was saved to your Camera Roll!";
    static constexpr const char* kFailedMessage =
        "Failed, Please enable photo access in Privacy Setting!";
    static constexpr const char* kMailSubject = "Pelmora Food";
    static constexpr const char* kMailMessage =
        "I just made a delicious Food at this SUPER FUNNN app!!! Download it for FREE now! See "
        "if you can make a better one!";
    static constexpr float kInDelay = 0.01f;

    ENGINE_CREATE_FUNC(AblumLayer)
    ~AblumLayer() override;
    // False without the page's "container" or "btn_close" (the only way out).
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;

    // Takes the picture of `renderTexture`: kept for the album and the e-mail, shown upright
    // and covering the container. A second picture replaces the first.
    void setRender(engine::RenderTexture* renderTexture);

    engine::Image* getPhoto() const { return m_photo; }
    engine::Sprite* getPhotoSprite() const { return m_photoSprite; }
    const std::string& getSharePath() const { return m_sharePath; }

  private:
    void saveToAlbum();
    void share();
    void close();
    void playOrAtOnce(const std::string& clip, std::function<void()> done);

    engine::Image* m_photo = nullptr;         // owned
    engine::Sprite* m_photoSprite = nullptr;  // a child of the container
    std::string m_sharePath;
    STSystemFunction m_device;
};
