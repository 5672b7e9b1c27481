// Which module's resources the dialog layer loads templates from. Left alone this is
// the process's main program, the host, as for any resource lookup; the plug-in makes
// its own module current while its dialog lives.
#pragma once

using ResourceModule = const void*;  // Windows: the module's HINSTANCE

// The module this code is linked into (Windows: &__ImageBase, never GetModuleHandle(NULL)).
ResourceModule PluginResourceModule();
ResourceModule CurrentResourceModule();

// Makes the plug-in's own resources current for its life; restores the previous ones.
class ModuleResourceScope {
public:
    ModuleResourceScope();
    ~ModuleResourceScope();
    ModuleResourceScope(const ModuleResourceScope&) = delete;
    ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;

private:
    ResourceModule previous_;
};
