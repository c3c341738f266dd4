/*
 * Turns picture paths into list items on demand and passes a reported item on to the click
 * callback, if one is set.
 */
#include "common/MyBaseAdapter.h"

#include <filesystem>

#include "common/EventSprite.h"

namespace KDS {

MyBaseAdapter* MyBaseAdapter::create(const std::vector<std::string>& paths) {
    return engine::createWithInit<MyBaseAdapter>(paths);
}

bool MyBaseAdapter::init(const std::vector<std::string>& paths) {
    m_paths = paths;
    return true;
}

EventSprite* MyBaseAdapter::getItem(size_t index) {
    if (index >= m_paths.size())
        return nullptr;
    // Items are made in path order up to the index asked for, so getItem(3) on an empty store
    // makes 0 to 3. A failed creation stores nothing and is tried again on the next call.
    while (m_items.size() <= index) {
        EventSprite* item = createItem(m_items.size());
        if (!item)
            return nullptr;
        item->setName(std::filesystem::path(m_paths[m_items.size()]).stem().string());
        m_items.pushBack(item);
    }
    return m_items.at(index);
}

EventSprite* MyBaseAdapter::createItem(size_t index) {
    return EventSprite::create(m_paths[index]);
}

void MyBaseAdapter::_itemClick(EventSprite* item, size_t index, MyScollView* list) {
    if (m_itemClick)
        m_itemClick(item, index, list);
}

}  // namespace KDS
