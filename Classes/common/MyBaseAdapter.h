#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"

namespace KDS {

class EventSprite;
class MyScollView;

// The items of a list: one per picture path, made when first asked for and kept, each named
// after its picture file (without folder and extension) so that scripts can find it.
class MyBaseAdapter : public engine::Ref {
  public:
    using ItemClick = std::function<void(EventSprite* item, size_t index, MyScollView* list)>;

    static MyBaseAdapter* create(const std::vector<std::string>& paths);
    virtual bool init(const std::vector<std::string>& paths);

    size_t getCount() const { return m_paths.size(); }
    const std::string& getPath(size_t index) const { return m_paths.at(index); }
    // Null past the end.
    EventSprite* getItem(size_t index);

    void setItemClick(ItemClick click) { m_itemClick = std::move(click); }
    // A tapped or dropped item, with its number in the list.
    virtual void _itemClick(EventSprite* item, size_t index, MyScollView* list);

  protected:
    virtual EventSprite* createItem(size_t index);
    // The items made so far, in order (made ones only).
    const engine::Vector<EventSprite*>& madeItems() const { return m_items; }

  private:
    std::vector<std::string> m_paths;
    engine::Vector<EventSprite*> m_items;
    ItemClick m_itemClick;
};

}  // namespace KDS
