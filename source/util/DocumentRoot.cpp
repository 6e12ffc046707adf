/*
 * Defines the services, unconnected at first, and the watermark flag.
 */
#include "util/DocumentRoot.h"

DocumentRoot::Services DocumentRoot::services;
bool DocumentRoot::watermarks = true;
