; The Gravlox installer for 64-bit Windows, made by scripts/windows with makensis. It installs
; for the current user only (no administrator), into %LOCALAPPDATA%\Programs\Gravlox, with a
; Start-menu entry and an uninstaller listed under HKCU. The uninstaller removes exactly the
; files installed (the list scripts/windows wrote) and never the player's folder in the roaming
; application data.
;
; Defined on the command line: VERSION, STAGE (the folder to install), FILES and UNFILES (the
; lists of installed files and of their removal), OUTFILE.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Gravlox"

Name "Gravlox"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Gravlox"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Gravlox ${VERSION}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Gravlox"
  SetShellVarContext current
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Gravlox.lnk" "$INSTDIR\gravlox.exe" "" "$INSTDIR\gravlox.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Gravlox"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Gravlox developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gravlox.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Gravlox.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
