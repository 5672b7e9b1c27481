// Linked into the programs that run under Node.js (cmake/WebAssembly.cmake): they see the
// machine's environment (TEST_TMPDIR, TMPDIR, LC_ALL...), not emscripten's fixed one.
// All but TERM: to the module its output is always a terminal, and what goes to a log
// must not be coloured.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
    if (typeof ENV === 'undefined') return;
    Object.assign(ENV, process.env);
    delete ENV['TERM'];
});
