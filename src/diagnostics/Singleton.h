#ifndef ORVANE_DIAGNOSTICS_SINGLETON_H
#define ORVANE_DIAGNOSTICS_SINGLETON_H

// One lazily created instance per managed class. DestroySingleton deletes it; a later GetInstance
// creates a new one.
template <class T> class Singleton
{
public:
    static T* GetInstance()
    {
        if (!_singleton)
            _singleton = new T;
        return _singleton;
    }

    static void DestroySingleton()
    {
        delete _singleton;
        _singleton = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* _singleton = nullptr;
};

#endif
