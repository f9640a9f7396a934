// The framework: an MFC-like class library over the Win32 API.
#ifndef AUTORUN_FRAMEWORK_AFXWIN_H
#define AUTORUN_FRAMEWORK_AFXWIN_H

#include <afx/base.h>
#include <afx/ccmdtarget.h>
#include <afx/cdc.h>
#include <afx/cdialog.h>
#include <afx/cfile.h>
#include <afx/cptrlist.h>
#include <afx/cstring.h>
#include <afx/cwinapp.h>
#include <afx/cwnd.h>
#include <afx/exceptions.h>
#include <afx/msgmap.h>
#include <afx/system.h>

#endif
