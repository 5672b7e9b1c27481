// ryn-host's exit codes, for the runner and for the window that ends its run.
#pragma once

namespace simhost {

enum : int {
    kExitOk = 0,
    kExitFailure = 1,         // the plug-in, a file or the registry failed
    kExitRefused = 2,         // bad arguments, or a session line not understood
    kExitContractMisuse = 3,  // the session ran, but the host saw contract misuse
    kExitIncomplete = 4,      // the session ran, but did not do all it asked (3 outranks it)
};

}  // namespace simhost
