/*
 * Checks how mounts become drives: parsing mount table text, deciding which mounts are drives and
 * of what type, reading a small sysfs and label tree built in a scratch folder, watching a real
 * tmpfs come and go, and turning volumes into drive-list texts and network places. The pure
 * functions get literal text or FakeVolumeSource volumes, and SystemVolumeSource is pointed at
 * scratch paths, so only the live mount test touches the real system.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/drive_naming.h"
#include "platform/fake_volume_source.h"
#include "platform/mount_table.h"
#include "platform/mount_table_monitor.h"
#include "platform/network_places.h"
#include "platform/scratch_folder.h"
#include "platform/system_volume_source.h"

namespace orvane {
namespace {

using testing::FakeVolumeSource;
using testing::MakeVolume;
using testing::ScratchFolder;

// Five lines go in and three come out: the one-field line is dropped, the \040 escape becomes a
// space, and the second mount on /mnt/x replaces the tmpfs, keeping its device and type.
TEST(MountTable, UndoesEscapesAndKeepsTheLastMountOfAMountPoint) {
  const QByteArray text =
      "/dev/vda / ext4 rw 0 0\n"
      "/dev/sdb1 /media/anna/My\\040Stick vfat rw 0 0\n"
      "broken-line\n"
      "tmpfs /mnt/x tmpfs rw 0 0\n"
      "/dev/sdc1 /mnt/x ext4 rw 0 0\n";
  const std::vector<MountEntry> entries = ParseMountTable(text);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].mountPoint, "/");
  EXPECT_EQ(entries[1].mountPoint, "/media/anna/My Stick");
  EXPECT_EQ(entries[2].device, "/dev/sdc1");
  EXPECT_EQ(entries[2].fsType, "ext4");
}

TEST(MountTable, KeepsTheVolumesAUserKeepsFilesOn) {
  struct Case {
    const char* device;
    const char* mountPoint;
    const char* fs;
    bool removable;
    std::optional<DriveType> expected;
  };
  // A nullopt expectation means the mount is not offered as a drive. Type alone does not decide:
  // tmpfs is a RAM disk on /mnt/ram but hidden on /tmp and /run/user, and overlay counts at / but
  // not under container storage.
  const Case cases[] = {
      {"/dev/vda", "/", "ext4", false, DriveType::Fixed},
      {"overlay", "/", "overlay", false, DriveType::Fixed},
      {"/dev/sda2", "/home", "ext4", false, DriveType::Fixed},
      {"/dev/sdb1", "/media/anna/STICK", "vfat", true, DriveType::Removable},
      {"/dev/sdc1", "/run/media/anna/DISK", "exfat", true, DriveType::Removable},
      {"/dev/sr0", "/media/anna/DVD", "iso9660", true, DriveType::CdRom},
      {"/dev/loop4", "/mnt/image", "udf", false, DriveType::CdRom},
      {"server:/export", "/mnt/nas", "nfs4", false, DriveType::Remote},
      {"//server/share", "/home/anna/share", "cifs", false, DriveType::Remote},
      {"anna@host:", "/home/anna/remote", "fuse.sshfs", false, DriveType::Remote},
      {"tmpfs", "/mnt/ram", "tmpfs", false, DriveType::RamDisk},
      {"ramfs", "/srv/ram", "ramfs", false, DriveType::RamDisk},
      {"tmpfs", "/tmp", "tmpfs", false, std::nullopt},
      {"tmpfs", "/run/user/1000", "tmpfs", false, std::nullopt},
      {"proc", "/proc", "proc", false, std::nullopt},
      {"sysfs", "/sys", "sysfs", false, std::nullopt},
      {"cgroup2", "/sys/fs/cgroup", "cgroup2", false, std::nullopt},
      {"devtmpfs", "/dev", "devtmpfs", false, std::nullopt},
      {"devpts", "/dev/pts", "devpts", false, std::nullopt},
      {"/dev/sda1", "/boot", "ext4", false, std::nullopt},
      {"/dev/sda1", "/boot/efi", "vfat", false, std::nullopt},
      {"/dev/loop0", "/snap/core/42", "squashfs", false, std::nullopt},
      {"/dev/sda3", "/run/lock/x", "ext4", false, std::nullopt},
      {"gvfsd-fuse", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", false, std::nullopt},
      {"overlay", "/var/lib/docker/overlay2/x/merged", "overlay", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mountPoint);
    // Only the removable flag is set; the other facts keep their defaults.
    BlockDeviceFacts facts;
    facts.removable = c.removable;
    EXPECT_EQ(ClassifyMount({c.device, c.mountPoint, c.fs}, facts), c.expected);
  }
}

// A sysfs and udev label tree as the kernel lays it out for a USB stick and a SATA disk.
class SystemVolumeFixture : public ::testing::Test {
 protected:
  // MakeFolder returns the full path, and mid(path().size() + 1) cuts the scratch root and its
  // slash off again, because MakeFolder and WriteFile take paths relative to the scratch folder.
  // The USB disk's removable file says 0, yet the test expects Removable, so its place under usb1
  // decides.
  void SetUp() override {
    const QByteArray usbDisk = scratch_.MakeFolder(
        "sys/devices/pci0000:00/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
    scratch_.MakeFolder(usbDisk.mid(scratch_.path().size() + 1) + "/sdb1");
    scratch_.WriteFile(usbDisk.mid(scratch_.path().size() + 1) + "/sdb1/partition", "1");
    scratch_.WriteFile(usbDisk.mid(scratch_.path().size() + 1) + "/removable", "0\n");
    scratch_.MakeFolder(usbDisk.mid(scratch_.path().size() + 1) + "/device");
    // Vendor and model carry trailing blanks; the test expects them trimmed and joined by one
    // space.
    scratch_.WriteFile(usbDisk.mid(scratch_.path().size() + 1) + "/device/vendor", "Generic \n");
    scratch_.WriteFile(usbDisk.mid(scratch_.path().size() + 1) + "/device/model",
                       "Flash Disk      \n");
    const QByteArray sataDisk = scratch_.MakeFolder("sys/devices/pci0000:00/ata1/block/sda");
    scratch_.MakeFolder(sataDisk.mid(scratch_.path().size() + 1) + "/sda2");
    scratch_.WriteFile(sataDisk.mid(scratch_.path().size() + 1) + "/sda2/partition", "2");
    scratch_.WriteFile(sataDisk.mid(scratch_.path().size() + 1) + "/removable", "0");
    // As the kernel makes them, the partition folders live under sys/devices and sys/class/block
    // holds only symlinks to them.
    scratch_.MakeFolder("sys/class/block");
    ::symlink((usbDisk + "/sdb1").constData(), (scratch_ / "sys/class/block/sdb1").constData());
    ::symlink((sataDisk + "/sda2").constData(), (scratch_ / "sys/class/block/sda2").constData());
    // The link name escapes the space as \x20 and points relatively at sda2; the test expects
    // /home to be labelled "Photo Archive".
    scratch_.MakeFolder("labels");
    ::symlink("../../sda2", (scratch_ / "labels/Photo\\x20Archive").constData());
    // etc/hosts is a plain file, so the /etc/hosts line is a bind mount of a file, which the test
    // expects left out.
    for (const char* folder : {"media/anna/STICK", "home", "mnt/nas", "etc"})
      scratch_.MakeFolder(folder);
    scratch_.WriteFile("etc/hosts", "");
    scratch_.WriteFile("mounts",
                       "/dev/vda / ext4 rw 0 0\n"
                       "/dev/sdb1 /media/anna/STICK vfat rw 0 0\n"
                       "/dev/sda2 /home ext4 rw 0 0\n"
                       "nas:/export/photos /mnt/nas nfs4 rw 0 0\n"
                       "/dev/vda /etc/hosts ext4 rw 0 0\n"
                       "proc /proc proc rw 0 0\n");
  }

  SystemVolumeSource Source() const {
    return SystemVolumeSource({scratch_ / "mounts", scratch_ / "sys", scratch_ / "labels",
                               scratch_.path()});
  }

  ScratchFolder scratch_;
};

// The expected order is by mount point, not mounts-file order, where the stick came before /home.
TEST_F(SystemVolumeFixture, ReadsTypesLabelsAndUsbNamesFromTheSystem) {
  const std::vector<Volume> volumes = Source().Volumes();
  ASSERT_EQ(volumes.size(), 4u);  // the file bind mount and /proc are no drives
  EXPECT_EQ(volumes[0].mountPoint, "/");
  EXPECT_EQ(volumes[1].mountPoint, "/home");
  EXPECT_EQ(volumes[1].type, DriveType::Fixed);
  EXPECT_EQ(volumes[1].label, "Photo Archive");
  EXPECT_EQ(volumes[2].mountPoint, "/media/anna/STICK");
  EXPECT_EQ(volumes[2].type, DriveType::Removable);  // on USB although sysfs says fixed
  EXPECT_EQ(volumes[2].usbName, "Generic Flash Disk");
  EXPECT_EQ(volumes[3].type, DriveType::Remote);
  EXPECT_EQ(volumes[3].remoteName, "nas:/export/photos");
}

// Mounts a real tmpfs, so it skips where mounting is refused; the pid in the folder name keeps
// parallel runs apart.
TEST(SystemVolumes, AMountedStickAppearsIsReportedAndLeaves) {
  int argc = 1;
  char name[] = "volumes_test";
  char* argv[] = {name};
  // The application gives QSignalSpy::wait an event loop in which the monitor can deliver
  // mountsChanged.
  QCoreApplication app(argc, argv);
  const QByteArray where = "/mnt/orvane-volume-test-" + QByteArray::number(::getpid());
  ::mkdir(where.constData(), 0755);
  SystemVolumeSource source;
  MountTableMonitor monitor;
  ASSERT_TRUE(monitor.isActive());
  QSignalSpy changed(&monitor, &MountTableMonitor::mountsChanged);
  {
    // The tmpfs lives as long as this block; leaving the block unmounts it, which the checks after
    // it rely on.
    testing::ScopedTmpfs tmpfs(where, "1m");
    if (!tmpfs.mounted()) {
      ::rmdir(where.constData());
      GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    }
    EXPECT_TRUE(changed.wait(5000));
    const std::optional<Volume> volume = VolumeOfPath(source.Volumes(), where + "/photo.jpg");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->mountPoint, where);
    EXPECT_EQ(volume->type, DriveType::RamDisk);
    EXPECT_TRUE(DriveReady(source, where));
    // Clearing here makes any signal counted later come from the unmount.
    changed.clear();
  }
  // The unmount signal may already have arrived as the block ended, so a nonzero count is accepted
  // before waiting.
  EXPECT_TRUE(changed.count() > 0 || changed.wait(5000));
  // With the tmpfs gone the folder falls back to an enclosing mount, so a volume is still found
  // but its mount point differs.
  EXPECT_NE(VolumeOfPath(source.Volumes(), where)->mountPoint, where);
  EXPECT_FALSE(source.Ready(where));
  ::rmdir(where.constData());
}

// Texts are sorted by mount point. A label is uppercased in brackets and wins over a USB name, a
// USB name alone is shown unchanged in brackets, a drive with neither shows empty brackets, a
// floppy shows no brackets or label, and a remote name without a label is uppercased without
// brackets.
TEST(DriveNaming, NamesEachKindOfDriveAsTheDriveListShowsIt) {
  FakeVolumeSource source;
  source.volumes = {
      MakeVolume("/media/floppy", DriveType::Removable, "Never read", {}, {}, /*floppy=*/true),
      MakeVolume("/", DriveType::Fixed, "System"),
      MakeVolume("/media/cdrom", DriveType::CdRom),
      MakeVolume("/media/anna/F", DriveType::Removable, {}, {}, "Generic Flash Disk USB Device"),
      MakeVolume("/media/anna/G", DriveType::Removable, "Holiday", {}, "Generic Flash Disk"),
      MakeVolume("/media/anna/H", DriveType::Removable),
      MakeVolume("/mnt/z", DriveType::Remote, {}, "//server/share"),
      MakeVolume("/mnt/y", DriveType::Remote, "nas"),
      MakeVolume("/mnt/ram", DriveType::RamDisk, "scratch"),
  };
  std::vector<QString> texts;
  for (const DriveEntry& entry : ListDrives(source)) texts.push_back(entry.text);
  const std::vector<QString> expected = {
      "/ [SYSTEM]",
      "/media/anna/F [Generic Flash Disk USB Device]",
      "/media/anna/G [HOLIDAY]",
      "/media/anna/H []",
      "/media/cdrom []",
      "/media/floppy",
      "/mnt/ram [SCRATCH]",
      "/mnt/y [NAS]",
      "/mnt/z //SERVER/SHARE",
  };
  EXPECT_EQ(texts, expected);
}

// Matching goes by whole path parts: /media/abc is not under /media/ab, so it falls back to /. A
// path on an unready volume is not ready, nor is a relative or empty path.
TEST(DriveNaming, ThePathBelongsToTheLongestMountPointAndMustBeReady) {
  FakeVolumeSource source;
  source.volumes = {MakeVolume("/", DriveType::Fixed), MakeVolume("/media/a", DriveType::Removable),
                    MakeVolume("/media/ab", DriveType::Removable)};
  source.unready = {"/media/ab"};
  EXPECT_EQ(VolumeOfPath(source.Volumes(), "/media/a/x")->mountPoint, "/media/a");
  EXPECT_EQ(VolumeOfPath(source.Volumes(), "/media/abc")->mountPoint, "/");
  EXPECT_EQ(VolumeOfPath(source.Volumes(), "/media/ab")->mountPoint, "/media/ab");
  EXPECT_TRUE(DriveReady(source, "/media/a/x"));
  EXPECT_FALSE(DriveReady(source, "/media/ab/Photos"));
  EXPECT_FALSE(DriveReady(source, "relative/path"));
  EXPECT_FALSE(DriveReady(source, ""));
}

// Remote volumes come first, named by the last part of their remote name with a trailing slash
// ignored, and the fixed / is left out. The gvfs folders follow in name order, not creation order,
// each named as its folder.
TEST(NetworkPlaces, ListsMountedSharesThenGvfsMounts) {
  ScratchFolder gvfs;
  gvfs.MakeFolder("smb-share:server=nas,share=photos");
  gvfs.MakeFolder("dav:host=example.org");
  FakeVolumeSource source;
  source.volumes = {MakeVolume("/", DriveType::Fixed),
                    MakeVolume("/mnt/nas", DriveType::Remote, {}, "nas:/export/photos"),
                    MakeVolume("/mnt/win", DriveType::Remote, {}, "//server/share/")};
  const std::vector<NetworkPlace> places = ListNetworkPlaces(source, gvfs.path());
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[0].name, "photos");
  EXPECT_EQ(places[0].path, "/mnt/nas");
  EXPECT_EQ(places[1].name, "share");
  EXPECT_EQ(places[2].name, "dav:host=example.org");
  EXPECT_EQ(places[3].path, gvfs / "smb-share:server=nas,share=photos");
}

}  // namespace
}  // namespace orvane
