#pragma once
// Maps and sets whose enumeration order is part of the game rules: the battle
// walks its field in this order, the enemy AI breaks ties by it, the world map
// is drawn in it.
//
// Order rule (the one of a hash table with a free list):
//   - entries live in an array of slots;
//   - Remove frees the entry's slot and pushes it on a LIFO free list;
//   - Add reuses the most recently freed slot if there is one, else appends;
//   - Clear empties the slots and the free list;
//   - enumeration walks the slots in array order, skipping free ones.
// So removing a key and adding one right after puts the new key in the old
// key's place (a creature that moves keeps its turn), while a key removed for
// good leaves the order and the next key added, whatever it is, takes its slot.
// See docs/containers.md.
//
// Removing during a walk is allowed (slots never move); adding is not (the
// slot array may grow and move).
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamecore/ContainerErrors.h"

namespace detail {

template <class K>
std::string DescribeKey(const K& key) {
    if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        return ToString(key);
    }
}

} // namespace detail

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;

    template <bool IsConst>
    class Iterator {
        using Entry = std::pair<const K, V>;
        using Slots = std::conditional_t<IsConst, const std::vector<std::optional<Entry>>,
                                         std::vector<std::optional<Entry>>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<IsConst, const Entry&, Entry&>;
        using pointer = std::conditional_t<IsConst, const Entry*, Entry*>;

        Iterator() = default;
        Iterator(Slots* slots, std::size_t at) : slots_(slots), at_(at) { SkipFree(); }

        reference operator*() const { return *(*slots_)[at_]; }
        pointer operator->() const { return &*(*slots_)[at_]; }
        Iterator& operator++() {
            ++at_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

    private:
        void SkipFree() {
            while (at_ < slots_->size() && !(*slots_)[at_]) ++at_;
        }
        Slots* slots_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // Slots hold a const key, so assignment rebuilds instead of assigning slot by slot.
    OrderedMap& operator=(const OrderedMap& other) {
        OrderedMap copy(other);
        *this = std::move(copy);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    // Adds a new key; a key already present raises DuplicateKeyError.
    V& Add(const K& key, V value) {
        if (index_.contains(key)) {
            throw DuplicateKeyError("key " + detail::DescribeKey(key) + " is already present");
        }
        std::size_t slot = slots_.size();
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[slot].emplace(key, std::move(value));
        } else {
            slots_.emplace_back(std::in_place, key, std::move(value));
        }
        index_.emplace(key, slot);
        return slots_[slot]->second;
    }

    // Removes the key if present; its slot goes on the free list. True when removed.
    bool Remove(const K& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        slots_[found->second].reset();
        freeSlots_.push_back(found->second);
        index_.erase(found);
        return true;
    }

    void Clear() noexcept {
        slots_.clear();
        freeSlots_.clear();
        index_.clear();
    }

    bool Contains(const K& key) const { return index_.contains(key); }

    // The value under key, or nullptr.
    V* Find(const K& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &slots_[found->second]->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    // The value under key; a missing key raises KeyNotFoundError.
    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw KeyNotFoundError("no entry for key " + detail::DescribeKey(key));
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    std::size_t Size() const noexcept { return index_.size(); }
    bool Empty() const noexcept { return index_.empty(); }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

private:
    std::vector<std::optional<value_type>> slots_;
    std::vector<std::size_t> freeSlots_; // most recently freed last
    std::unordered_map<K, std::size_t, Hash> index_;
};

// A set with the same order rule as OrderedMap.
template <class K, class Hash = std::hash<K>>
class OrderedSet {
    struct Nothing {};
    using Map = OrderedMap<K, Nothing, Hash>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = K;
        using difference_type = std::ptrdiff_t;
        using reference = const K&;
        using pointer = const K*;

        const_iterator() = default;
        explicit const_iterator(typename Map::const_iterator at) : at_(at) {}

        reference operator*() const { return at_->first; }
        pointer operator->() const { return &at_->first; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        typename Map::const_iterator at_;
    };
    using iterator = const_iterator;

    // Adds a new key; a key already present raises DuplicateKeyError.
    void Add(const K& key) { map_.Add(key, Nothing{}); }
    bool Remove(const K& key) { return map_.Remove(key); }
    void Clear() noexcept { map_.Clear(); }
    bool Contains(const K& key) const { return map_.Contains(key); }
    std::size_t Size() const noexcept { return map_.Size(); }
    bool Empty() const noexcept { return map_.Empty(); }

    const_iterator begin() const { return const_iterator(map_.begin()); }
    const_iterator end() const { return const_iterator(map_.end()); }

private:
    Map map_;
};
