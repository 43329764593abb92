#include "model/ResourceManager.h"

Ref<ResourceManager> g_ResManager;

Ref<ResourceManager> ResourceManager::instance() { return g_ResManager; }
