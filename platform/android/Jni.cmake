# The JDK's jni.h for the device services bridge. FindJNI does not know Debian's JDK folder
# names, so JAVA_HOME is taken from the real path of javac when nobody set it.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(PELMORA_JAVAC javac REQUIRED)
  file(REAL_PATH ${PELMORA_JAVAC} javac_real_path)
  get_filename_component(jdk_bin ${javac_real_path} DIRECTORY)
  get_filename_component(jdk_home ${jdk_bin} DIRECTORY)
  set(JAVA_HOME ${jdk_home} CACHE PATH "JDK used for jni.h and the bridge test")
endif()
find_package(JNI REQUIRED)
# The game library carries it to every program that links the game.
set_target_properties(JNI::JNI PROPERTIES IMPORTED_GLOBAL TRUE)
