package com.pelmora.bridgetest;

import com.common.android.jni.STSystemFunction;
import java.io.File;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;

/**
 * Runs the device services bridge in this JVM: java BridgeCheck <native library> <mode>
 * <scratch folder>, where the mode is "complete" (the service class has every method) or
 * "without-listing" (its class lacks listAssetFiles). Exits 1 at the first failed check.
 */
public final class BridgeCheck {
    private static int checks = 0;

    public static void main(String[] args) throws Exception {
        System.load(new File(args[0]).getAbsolutePath());
        File scratch = emptyFolder(new File(args[2]));
        if (args[1].equals("complete")) {
            checkCompleteSide(scratch);
        } else {
            checkSideWithoutListing(scratch);
        }
        System.out.println("bridge checks passed: " + checks);
    }

    private static void checkCompleteSide(File scratch) throws Exception {
        STSystemFunction service = new STSystemFunction();
        service.sdCardPath = scratch.getAbsolutePath();
        service.assetFileCounts.put("png/cookies/4/cutter_big/cutter_small", 7);
        service.nativeInit();
        expectLog("nativeInit names itself",
                "Java_com_common_android_jni_STSystemFunction_nativeInit");
        expect("ready after init", Probe.managerReady(), true);

        expect("storage path", Probe.sdCardPath(), scratch.getAbsolutePath());
        expect("cutter count", Probe.listAssetFiles("png/cookies/4/cutter_big/cutter_small"), 7);
        expect("unknown folder", Probe.listAssetFiles("png/none"), 0);
        Probe.refreshDCIM("/album/1.jpg");
        Probe.sendEmail("Pelmora Food", "Look at my cake! 蛋糕", "/share/1.png");
        Probe.newsBlast();
        expect("calls reach the service object", service.calls, List.of("getSdCardPath",
                "listAssetFiles png/cookies/4/cutter_big/cutter_small", "listAssetFiles png/none",
                "refreshDCIM /album/1.jpg",
                "sendEmailAndFilePic Pelmora Food|Look at my cake! 蛋糕|/share/1.png",
                "newsBlast"));
        expectLog("no failures while ready");

        service.calls.clear();
        expect("album save succeeds", Probe.saveToAlbum("PelmoraFood"), 1);
        File[] photos = new File(scratch, "PelmoraFood").listFiles();
        expect("one photo in the album", photos == null ? 0 : photos.length, 1);
        byte[] head = Files.readAllBytes(photos[0].toPath());
        expect("the photo is a JPEG", (head[0] & 0xff) == 0xff && (head[1] & 0xff) == 0xd8, true);
        expect("named after the millisecond", photos[0].getName().matches("\\d{13}\\.jpg"), true);
        expect("gallery refreshed with the photo", service.calls.get(service.calls.size() - 1),
                "refreshDCIM " + photos[0].getAbsolutePath());

        Probe.destroyManager();
        service.calls.clear();
        expect("a fresh manager after destroy is unready", Probe.managerReady(), false);
        expect("unready storage path", Probe.sdCardPath(), "");
        expect("unready asset count", Probe.listAssetFiles("png/cookies/4/cutter_big/cutter_small"), 0);
        Probe.sendEmail("Pelmora Food", "text", "/share/2.png");
        expect("unready album save reports false", Probe.saveToAlbum("PelmoraFood"), 0);
        expect("nothing reaches the service object", service.calls, List.of());
        expect("nothing written at the filesystem root", new File("/PelmoraFood").exists(), false);
        expectLog("unready calls log their failures",
                "SystemFunctionManager::getSdCardPath() failed!",
                "SystemFunctionManager::listAssetFiles() failed!",
                "SystemFunctionManager::sendEmailAndFilePic() failed!",
                "SystemFunctionManager::getSdCardPath() failed!");

        service.nativeInit();
        expect("ready again after a new init", Probe.sdCardPath(), scratch.getAbsolutePath());
        service.nativeDestroy();
        expect("unready after nativeDestroy", Probe.managerReady(), false);
        Probe.takeLog();
    }

    private static void checkSideWithoutListing(File scratch) {
        STSystemFunction service = new STSystemFunction();
        service.sdCardPath = scratch.getAbsolutePath();
        service.nativeInit();
        expectLog("the missing method is named",
                "Java_com_common_android_jni_STSystemFunction_nativeInit",
                "get MethodListAsset id Failed!");
        expect("unready", Probe.managerReady(), false);
        expect("no storage path either", Probe.sdCardPath(), "");
        expect("no cutters", Probe.listAssetFiles("png/cookies/4/cutter_big/cutter_small"), 0);
        Probe.newsBlast();
        expect("nothing reaches the service object", service.calls, List.of());
        expectLog("every call logs its failure",
                "SystemFunctionManager::getSdCardPath() failed!",
                "SystemFunctionManager::listAssetFiles() failed!",
                "SystemFunctionManager::doNewsBlast() failed!");
    }

    private static File emptyFolder(File folder) throws Exception {
        if (folder.exists()) {
            try (var entries = Files.walk(folder.toPath())) {
                entries.sorted(java.util.Comparator.reverseOrder()).map(java.nio.file.Path::toFile)
                        .forEach(File::delete);
            }
        }
        folder.mkdirs();
        return folder;
    }

    private static void expectLog(String what, String... lines) {
        expect(what, Arrays.asList(Probe.takeLog()), Arrays.asList(lines));
    }

    private static void expect(String what, Object actual, Object expected) {
        ++checks;
        if (!actual.equals(expected)) {
            System.out.println("FAILED: " + what + ": got " + actual + ", expected " + expected);
            System.exit(1);
        }
    }

    private BridgeCheck() {}
}
