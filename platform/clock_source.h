#pragma once
// Where the clock reads the time. Only the layer and its test library see
// this: a program reads the system's clocks.
#include <cstdint>

namespace vclock {
class Source {
public:
    virtual ~Source() = default;
    virtual uint32_t TickCount() = 0;
    virtual int64_t CalendarMs() = 0;  // since the epoch
    virtual void Sleep(uint32_t ms) = 0;
};
// The source from now on; nullptr for the system's clocks.
void SetSource(Source* source);
}  // namespace vclock
