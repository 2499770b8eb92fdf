/*
 * Program entry: passes the arguments to RunBrowser and returns its exit code.
 */
#include "shell/program_start.h"

int main(int argc, char* argv[]) { return orvane::RunBrowser(argc, argv); }
