/*
 * Samples another process from the text files under /proc. sample_process adds up run time and
 * context switches over the threads listed at that moment, then takes the clock ticks of the whole
 * process from stat. A file that cannot be opened reads as empty text, so a thread that ends
 * during the loop adds no time or switches but is still counted.
 */
#include "bench/window/proc_stats.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace course::bench {

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

long field(const std::string& status, const std::string& name) {
  const auto at = status.find(name + ":");
  if (at == std::string::npos) return -1;
  return std::stol(status.substr(at + name.size() + 1));
}

}  // namespace

ProcSample sample_process(pid_t pid) {
  ProcSample s;
  const std::string dir = "/proc/" + std::to_string(pid);
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(dir + "/task", ec)) {
    std::istringstream schedstat(read_all(task.path().string() + "/schedstat"));
    std::int64_t on_cpu = 0;
    if (schedstat >> on_cpu) s.cpu_ns += on_cpu;
    const std::string status = read_all(task.path().string() + "/status");
    // This name is also the tail of "nonvoluntary_ctxt_switches", so the right number depends on
    // find() taking the first match: the kernel writes the voluntary line first.
    const long voluntary = field(status, "voluntary_ctxt_switches");
    const long involuntary = field(status, "nonvoluntary_ctxt_switches");
    if (voluntary > 0) s.switches += voluntary;
    if (involuntary > 0) s.switches += involuntary;
    ++s.threads;
  }
  // Fields 14 and 15 of stat, counted after the command name, which may hold blanks.
  const std::string stat = read_all(dir + "/stat");
  const auto close = stat.rfind(')');
  if (close != std::string::npos) {
    // Skips the bracket and the blank after it, so the first word read is field 3: from "7 (a b) S
    // 1" the rest is "S 1".
    std::istringstream rest(stat.substr(close + 2));
    std::string f;
    for (int i = 3; i <= 15 && rest >> f; ++i) {
      if (i == 14 || i == 15) s.cpu_ticks += std::stoll(f);
    }
  }
  return s;
}

long peak_resident_kb(pid_t pid) { return field(read_all("/proc/" + std::to_string(pid) + "/status"), "VmHWM"); }

}  // namespace course::bench
