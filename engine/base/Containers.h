/*
 * Two containers of pointers to reference-counted objects, a list and a map, that hold one
 * reference for each entry. Null is refused on the way in, so the stored pointers can be used
 * without a check. Removal takes the entry out first and releases it afterwards, because the
 * release may destroy the object, and its destructor may come back to the same container. Lookups
 * and iteration hand out borrowed pointers: a caller that keeps one beyond its removal must retain
 * it.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace engine {

// An ordered list that retains its entries (engine objects) and releases them on removal.
template <typename T>
class Vector {
  public:
    Vector() = default;
    Vector(const Vector& other) : m_items(other.m_items) { retainAll(); }
    // The references move along with the pointers, so no counts change; the source is emptied so
    // that its destructor releases nothing.
    Vector(Vector&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new entries before the old ones are released at the end of this
            // block, so an object in both lists survives.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            // The old entries are released first, which leaves an empty list to swap into the
            // source.
            clear();
            m_items.swap(other.m_items);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void pushBack(T item) {
        if (!item)
            return;
        item->retain();
        m_items.push_back(item);
    }
    void insert(size_t index, T item) {
        if (!item)
            return;
        item->retain();
        // An index past the end appends: index 10 in a list of 3 inserts at 3.
        m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), item);
    }
    // Removes the first match only. An object may be listed twice, and each listing holds its own
    // reference.
    void eraseObject(T item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end())
            return;
        m_items.erase(it);
        item->release();
    }
    void erase(size_t index) {
        // at() throws on a bad index before anything has changed.
        T item = m_items.at(index);
        m_items.erase(m_items.begin() + static_cast<long>(index));
        item->release();
    }
    void clear() {
        // The list is already empty while the entries are released, so a destructor that looks at
        // it sees no half-cleared state.
        std::vector<T> old;
        old.swap(m_items);
        for (T item : old)
            item->release();
    }
    bool contains(T item) const {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }
    long getIndex(T item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }
    void swap(Vector& other) noexcept { m_items.swap(other.m_items); }

    T at(size_t index) const { return m_items.at(index); }
    // Unlike at(), front() and back() make no range check; the list must not be empty.
    T front() const { return m_items.front(); }
    T back() const { return m_items.back(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::vector<T>& data() const { return m_items; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    void retainAll() {
        for (T item : m_items)
            item->retain();
    }
    std::vector<T> m_items;
};

// A map that retains its values (engine objects).
template <typename K, typename V>
class Map {
  public:
    Map() = default;
    // With the copy operations declared, the class gets no implicit moves: a temporary is copied
    // and retained as well.
    Map(const Map& other) : m_items(other.m_items) {
        for (auto& [key, value] : m_items)
            value->retain();
    }
    Map& operator=(const Map& other) {
        if (this != &other) {
            Map copy(other);
            m_items.swap(copy.m_items);
        }
        return *this;
    }
    ~Map() { clear(); }

    void insert(const K& key, V value) {
        if (!value)
            return;
        // Retaining before the old value is released keeps the object alive when the same value is
        // inserted again under its key.
        value->retain();
        auto it = m_items.find(key);
        if (it != m_items.end()) {
            it->second->release();
            it->second = value;
        } else {
            m_items.emplace(key, value);
        }
    }
    // Null is never stored, so a null result always means that the key is absent.
    V at(const K& key) const {
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return m_items.count(key) != 0; }
    void erase(const K& key) {
        auto it = m_items.find(key);
        if (it == m_items.end())
            return;
        V value = it->second;
        m_items.erase(it);
        value->release();
    }
    void clear() {
        std::map<K, V> old;
        old.swap(m_items);
        for (auto& [key, value] : old)
            value->release();
    }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // The keys are copied, so a caller can erase entries while going through them.
    std::vector<K> keys() const {
        std::vector<K> result;
        for (auto& [key, value] : m_items)
            result.push_back(key);
        return result;
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::map<K, V> m_items;
};

}  // namespace engine
