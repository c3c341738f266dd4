#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

// The device services as the screens see them: a stateless object to keep on the stack or
// as a member. While the services are unavailable the calls do nothing and give neutral
// answers (an empty storage path, no asset files).
class STSystemFunction {
  public:
    virtual ~STSystemFunction() = default;

    virtual std::string getSDCardPath();
    virtual int listAssetFiles(const std::string& folder);
    virtual void refreshDCIM(const std::string& path);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& message,
                                     const std::string& filePath);
    // The mode is not passed on.
    virtual void showNewsBlast(int mode);
    // Writes `image` as a JPEG named after the current millisecond into the album folder on
    // the external storage, reports the result to `callback` at once, then refreshes the
    // gallery. Without an external storage nothing is written and the callback hears false.
    virtual void saveToAlbum(engine::Image* image, const std::function<void(bool)>& callback,
                             const std::string& albumName);
};
