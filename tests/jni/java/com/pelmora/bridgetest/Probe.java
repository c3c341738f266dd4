package com.pelmora.bridgetest;

/** The game's side of the bridge, reached from Java for the checks. */
final class Probe {
    static native String[] takeLog();

    static native String sdCardPath();

    static native int listAssetFiles(String folder);

    static native void refreshDCIM(String path);

    static native void sendEmail(String subject, String message, String file);

    static native void newsBlast();

    static native int saveToAlbum(String album);

    static native void destroyManager();

    static native boolean managerReady();

    private Probe() {}
}
