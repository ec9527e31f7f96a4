// What /proc tells about another process: processor time (all its threads), wake-ups and
// peak memory.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace course::bench {

struct ProcSample {
  std::int64_t cpu_ns = 0;     // time on a processor, all threads (schedstat)
  std::int64_t cpu_ticks = 0;  // utime + stime, in clock ticks (stat)
  std::int64_t switches = 0;   // voluntary + involuntary context switches, all threads
  int threads = 0;
};

ProcSample sample_process(pid_t pid);
// VmHWM (peak resident set) in kB, or -1.
long peak_resident_kb(pid_t pid);

}  // namespace course::bench
