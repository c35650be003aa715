#pragma once

class DemoStore;
class DevServer;

// Registers the endpoints of every feature. Each feature keeps its endpoints in its own file,
// routes/<feature>_routes.cpp, with a function `void register<Feature>Routes(DevServer &,
// DemoStore &)` declared here and called from registerRoutes.
void registerRoutes(DevServer &server, DemoStore &store);
