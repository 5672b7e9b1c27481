// ryn-host.exe: the whole host lives in RynLib.dll.
extern "C" int SimHostMain(int argc, char** argv);

int main(int argc, char** argv) { return SimHostMain(argc, argv); }
