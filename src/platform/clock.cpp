/*
 * Waits by putting the calling thread to sleep for whole seconds.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace zolk {

void RealClock::sleepSeconds(int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

}  // namespace zolk
