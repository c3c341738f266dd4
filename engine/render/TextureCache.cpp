/*
 * Keeps loaded textures in a map keyed by resolved path and holds one reference of its own on
 * each. addImage resolves the path, looks it up and loads only on a miss. Each removal gives the
 * cache's reference back and drops the entry, so a texture held elsewhere outlives it.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/PicturePath.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    // Resolving comes first, so that two spellings that resolve to the same path share one entry.
    std::string fullPath = resolvePicturePath(path);
    if (fullPath.empty())
        return nullptr;
    if (Texture2D* cached = getTextureForKey(fullPath))
        return cached;
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture)
        return nullptr;
    // This is the cache's own reference; removeUnusedTextures counts on it when it takes a count
    // of 1 as unused.
    texture->retain();
    m_textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& fullPath) const {
    auto found = m_textures.find(fullPath);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& fullPath) {
    auto found = m_textures.find(fullPath);
    if (found == m_textures.end())
        return;
    found->second->release();
    m_textures.erase(found);
}

void TextureCache::removeUnusedTextures() {
    size_t bytesBefore = getCachedTextureBytes();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase returns the following entry, so only the other branch advances the iterator.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    traceEvent("textures", {{"before", std::to_string(bytesBefore)},
                            {"after", std::to_string(getCachedTextureBytes())}});
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : m_textures)
        texture->release();
    m_textures.clear();
}

size_t TextureCache::getCachedTextureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : m_textures)
        bytes += texture->getByteCount();
    return bytes;
}

}  // namespace engine
