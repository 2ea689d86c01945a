// The loopback HTTP server of the network tests, built into the window tests.
#include "platform/net/tests/localhttpserver.cpp"
