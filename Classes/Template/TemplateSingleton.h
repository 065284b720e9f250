#pragma once
// The one process-wide instance of a manager class: made on first use, never destroyed.

#include <cassert>

template <class T>
class Singleton {
public:
    static T* getInstance() {
        if (_m_instance == nullptr) {
            _m_instance = new T();
            assert(_m_instance != nullptr);
        }
        return _m_instance;
    }

    virtual ~Singleton() = default;

protected:
    Singleton() = default;

private:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static inline T* _m_instance = nullptr;
};
