#pragma once

namespace orvane {

// The browser from its command line to the end of its event loop: hands an
// existing file over to a running instance and ends (exit code 0), or runs
// as a full instance.
int RunBrowser(int& argc, char** argv);

}  // namespace orvane
