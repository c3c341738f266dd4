package com.common.android.jni;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** An Android side of an older build: everything but listAssetFiles. */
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

    public void sendEmailAndFilePic(String subject, String message, String filePath) {
        calls.add("sendEmailAndFilePic " + subject + "|" + message + "|" + filePath);
    }

    public void newsBlast() {
        calls.add("newsBlast");
    }
}
