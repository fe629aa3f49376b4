// Version and maker strings of the module, used by the class records and the Windows resource.
#pragma once

#define K39_VERSION_MAJOR 3
#define K39_VERSION_MINOR 0
#define K39_VERSION_SUB 1
#define K39_VERSION_BUILD 0
#define K39_VERSION_STR "3.0.1.0"
#define K39_SDK_VERSION_STR "VST 3.7.6"

#define K39_VENDOR "Tavlen"
#define K39_URL "https://www.tavlen.example"
#define K39_EMAIL "mailto:support@tavlen.example"

#define K39_FILE_DESCRIPTION "Vexel"
#define K39_INTERNAL_NAME "Vexel"
#define K39_ORIGINAL_FILENAME "Vexel.vst3"
#define K39_LEGAL_TRADEMARKS "VST is a trademark of Steinberg Media Technologies GmbH"
