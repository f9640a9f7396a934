// Identifiers of the program's resources (autorun.rc).
#ifndef AUTORUN_RES_RESOURCE_H
#define AUTORUN_RES_RESOURCE_H

#define IDR_MAINFRAME 128
#define IDD_AUTORUN_DIALOG 139

#endif
