# SPDX-License-Identifier: GPL-3.0-or-later
# CPackOptions.cmake: what differs between the Windows packages, read by cpack for each generator.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
