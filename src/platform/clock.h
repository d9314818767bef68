#pragma once
// Waiting whole seconds (the lock wait). Tests count the waits instead.

namespace zolk {

class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleepSeconds(int seconds) = 0;
};

class RealClock : public Clock {
public:
    void sleepSeconds(int seconds) override;
};

}  // namespace zolk
