// Handles between objects that read as none once their target is destroyed: every scene object and
// component carries a shared life token that its destruction marks dead.
#pragma once

#include <memory>
#include <type_traits>

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can name.
class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }

  protected:
    void MarkDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            object_ = const_cast<Object*>(static_cast<const Object*>(target));
            token_ = object_->Token();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    // The target as an Object, without needing T to be complete at the call.
    Object* GetObject() const { return (token_ && token_->alive) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        object_ = nullptr;
        token_.reset();
    }

  private:
    T* ptr_ = nullptr;
    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Shows or hides what a reference names, when it still names something.
template <typename T>
void SetShown(const Ref<T>& ref, bool shown) {
    if (T* o = ref.Get()) o->SetActive(shown);
}
