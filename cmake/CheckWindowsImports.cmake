cmake_minimum_required(VERSION 3.25)
# Fails when the Windows program PROGRAM imports a DLL that Windows itself does not bring: such a
# program would not start on a machine where only the unpacked folder is. With SUBSYSTEM ("Windows
# GUI" or "Windows CUI") it also fails when the program is of the other kind: a GUI program built
# as a console program opens a console window beside its own. OBJDUMP is mingw's.
# Run: cmake -DOBJDUMP=... -DPROGRAM=... [-DSUBSYSTEM=...] -P CheckWindowsImports.cmake
set(system_dlls
    advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32
    iphlpapi kernel32 mpr msvcrt netapi32 ntdll ole32 oleaut32 rpcrt4 secur32 setupapi shcore
    shell32 shlwapi user32 userenv uxtheme version winmm winspool.drv wldap32 ws2_32 wtsapi32)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
if(SUBSYSTEM AND NOT dump MATCHES "Subsystem[ \t]+[0-9a-fA-F]+[ \t]+\\(${SUBSYSTEM}\\)")
  string(REGEX MATCH "Subsystem[ \t]+[0-9a-fA-F]+[^\r\n]*" found "${dump}")
  message(FATAL_ERROR "${PROGRAM} is not a ${SUBSYSTEM} program: ${found}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()
set(foreign)
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that Windows does not bring: ${foreign}")
endif()
string(REPLACE "DLL Name: " "" imported "${lines}")
message(STATUS "${PROGRAM} imports only Windows' own DLLs: ${imported}")
