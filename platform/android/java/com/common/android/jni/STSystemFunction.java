package com.common.android.jni;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The device services object as the native bridge sees it, for running the bridge in a plain
 * JVM: it answers from its fields and writes down every call it receives.
 */
public class STSystemFunction {
    public String sdCardPath = "";
    public final Map<String, Integer> assetFileCounts = new HashMap<>();
    public final List<String> calls = new ArrayList<>();

    public native void nativeInit();

    public native void nativeDestroy();

    public String getSdCardPath() {
        calls.add("getSdCardPath");
        return sdCardPath;
    }

    public void refreshDCIM(String path) {
        calls.add("refreshDCIM " + path);
    }

    public int listAssetFiles(String folder) {
        calls.add("listAssetFiles " + folder);
        return assetFileCounts.getOrDefault(folder, 0);
    }

    public void sendEmailAndFilePic(String subject, String message, String filePath) {
        calls.add("sendEmailAndFilePic " + subject + "|" + message + "|" + filePath);
    }

    public void newsBlast() {
        calls.add("newsBlast");
    }
}
