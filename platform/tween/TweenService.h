#pragma once

namespace engine {

// Placeholder until the tween service lands.
class TweenService {
public:
    static TweenService& Instance() {
        static TweenService service;
        return service;
    }
    void Update() {}
    void Clear() {}
};

} // namespace engine
