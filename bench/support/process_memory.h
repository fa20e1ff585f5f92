#pragma once
// A figure of this process's memory as the kernel keeps it in /proc/self/status ("VmRSS:",
// "VmHWM:", "RssAnon:" ...), in bytes; -1 when it cannot be read. The peak memory benchmarks
// read it in a fresh process around what they measure.
#include <QtGlobal>

namespace bench_support {

qint64 ProcessStatusBytes(const char* key);

}  // namespace bench_support
