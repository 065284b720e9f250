#pragma once
// Reference counting. An object starts with one reference owned by its
// creator; autoRelease() hands that reference to the release pool, which
// drops it after the current frame step (ReleasePool::drain). Ref<T> and
// RefList<T> hold strong references.
#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pf {

class RefCounted {
public:
    void retain();
    void release();
    RefCounted* autoRelease();
    int refCount() const { return refs_.load(std::memory_order_relaxed); }

    // Live objects by dynamic type name (leak checks in tests).
    static std::map<std::string, int> liveCounts();
    static int liveCount(const std::string& typeName);
    static int liveTotal();

    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

protected:
    RefCounted();
    virtual ~RefCounted();

private:
    std::atomic<int> refs_{1};
    // Links in the registry of live objects: a node in a list of its own, so that making
    // and dropping an object costs no allocation and no hashing.
    RefCounted* livePrev_ = nullptr;
    RefCounted* liveNext_ = nullptr;
    friend struct LiveRegistry;
};

class ReleasePool {
public:
    // Releases every object handed over since the last drain. Objects
    // auto-released while draining wait for the next drain.
    static void drain();
    static size_t pending();
    static void add(RefCounted* obj);
};

// Strong pointer: retains what it holds, releases it when reset or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~Ref() {
        if (p_) p_->release();
    }

    Ref& operator=(const Ref& o) {
        reset(o.p_);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = std::exchange(o.p_, nullptr);
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator==(const T* p) const { return p_ == p; }

private:
    T* p_ = nullptr;
};

// A list that retains its elements while they are in it.
template <class T>
class RefList {
public:
    RefList() = default;
    RefList(const RefList& o) : items_(o.items_) {}
    RefList& operator=(const RefList& o) {
        items_ = o.items_;
        return *this;
    }

    void pushBack(T* p) {
        if (p) items_.emplace_back(p);
    }
    void insert(size_t index, T* p) {
        if (!p) return;
        if (index > items_.size()) index = items_.size();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), Ref<T>(p));
    }
    // Removes the first occurrence; false when absent.
    bool erase(T* p) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->get() == p) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    void eraseAt(size_t index) {
        if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    T* popBack() {
        if (items_.empty()) return nullptr;
        Ref<T> last = items_.back();
        items_.pop_back();
        T* raw = last.get();
        raw->retain();
        raw->autoRelease();  // keeps it alive until the end of the step
        return raw;
    }
    bool contains(const T* p) const { return indexOf(p) >= 0; }
    long indexOf(const T* p) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == p) return static_cast<long>(i);
        return -1;
    }
    void clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
    T* operator[](size_t i) const { return at(i); }
    T* front() const { return items_.empty() ? nullptr : items_.front().get(); }
    T* back() const { return items_.empty() ? nullptr : items_.back().get(); }

    // Iterates raw pointers; iterate a copy when the loop may change the list.
    class iterator {
    public:
        using Inner = typename std::vector<Ref<T>>::const_iterator;
        explicit iterator(Inner it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

    private:
        Inner it_;
    };
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace pf
