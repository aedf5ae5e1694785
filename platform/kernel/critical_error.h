// The host's critical-error handler, which decides how a request that meets a drive that is
// not ready goes on.
#pragma once

namespace vdm {

// True when the request should try the drive again: the task's error mode lets the handler
// be asked and it answered retry.
bool retryAfterCriticalError(char letter);
// Back to the default handler, which answers fail.
void resetCriticalErrorHandler();

}  // namespace vdm
