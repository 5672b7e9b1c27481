// A small stand-in for the plug-in DLL, built in variants that each break one rule of
// its export and import tables, so that the table check is seen to catch each one.
extern "C" {

int RynMsgPutMessage(const char* text);
#ifdef OM_PROBE_IMPORT
int OM_PROBE_IMPORT(void);
#endif

int Startup(void) {
    int result = RynMsgPutMessage("probe");
#ifdef OM_PROBE_IMPORT
    result += OM_PROBE_IMPORT();
#endif
    return result;
}

int Extra(void) { return 1; }

}  // extern "C"
