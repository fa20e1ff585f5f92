# Precompiled headers of outside headers only (the standard library, Qt, GoogleTest): every unity
# batch parses them again otherwise, while the project's own headers change too often to be worth
# it (a change to one would rebuild every unit). Each list holds what most units of its kind
# include; a unit still includes what it uses, so the build stays right with BRISOVAL_PCH=OFF.
option(BRISOVAL_PCH "Precompile the outside headers (standard library, Qt, GoogleTest)" ON)

set(BRISOVAL_PCH_LOGIC
  <algorithm> <array> <cmath> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QRegularExpression> <QSet> <QString> <QStringList>)
set(BRISOVAL_PCH_WIDGETS ${BRISOVAL_PCH_LOGIC}
  <QAbstractItemModel> <QButtonGroup> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton>
  <QRadioButton> <QSpinBox> <QTableWidget> <QTabWidget> <QToolButton> <QVBoxLayout> <QWidget>)
set(BRISOVAL_PCH_TESTS ${BRISOVAL_PCH_WIDGETS} <gtest/gtest.h> <QApplication> <QListWidget> <QTimer>)

# Gives `target` the precompiled headers of `kind` (LOGIC, WIDGETS or TESTS).
function(brisoval_precompile target kind)
  if(BRISOVAL_PCH)
    target_precompile_headers(${target} PRIVATE ${BRISOVAL_PCH_${kind}})
  endif()
endfunction()

# The test binaries share one set of precompiled headers, made once in `owner` (compiled with
# their flags) instead of once a binary (about 10 s each).
function(brisoval_reuse_pch target owner)
  if(BRISOVAL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# ccache and precompiled headers: ccache caches a unit that uses one only when it may be sloppy
# about the header's #defines and time macros, and about headers newer than the compile (the
# precompiled header is made just before its users). GCC must then name the header in its
# preprocessed output; clang must leave the build time out of the header it writes.
function(brisoval_ccache_launcher)
  find_program(CCACHE_PROGRAM ccache)
  if(NOT CCACHE_PROGRAM OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  if(BRISOVAL_PCH)
    find_program(ENV_PROGRAM env REQUIRED)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ENV_PROGRAM}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM} PARENT_SCOPE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    else()
      add_compile_options(-fpch-preprocess)
    endif()
  else()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM} PARENT_SCOPE)
  endif()
endfunction()
