#pragma once
// The machine's time zone read once for the whole run. Without TZ in the
// environment the C library looks at /etc/localtime again at every local-time
// conversion (a stat each time, a tenth of the time of reading a month of
// orders); TZ=":/etc/localtime" names the same zone and is read once. A TZ
// the user set is kept. Call at the start of main, before any thread starts.
namespace rv {

void settleLocalTimeZone();

} // namespace rv
