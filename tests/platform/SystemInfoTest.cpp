// Processor texts and the operating-system descriptions, from given identification values.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/SystemInfo.h"
#include "platform/core/WindowsVersionText.h"

namespace {

// Lays the text into 48 zeroed bytes, the size of the processor's brand string. No terminator is
// copied: a shorter text ends at the zero fill, and a longer one is cut.
std::string Brand(const char* text) {
  char raw[48] = {};
  std::memcpy(raw, text, std::min<size_t>(std::strlen(text), 48));
  return TrimBrand(raw);
}

TEST(SystemInfo, BrandLosesLeadingBlanksAndControlBytesAndStopsAtZero) {
  EXPECT_EQ(Brand("      Intel(R) Xeon(R) CPU"), "Intel(R) Xeon(R) CPU");
  // The blank after \x01 also ends the escape; directly before the A it would be read as \x01A.
  EXPECT_EQ(Brand("\t\x01 AMD EPYC"), "AMD EPYC");
  EXPECT_EQ(Brand(""), "");
  char full[48];
  std::memset(full, 'A', 48);  // no terminator inside the 48 bytes
  EXPECT_EQ(TrimBrand(full), std::string(48, 'A'));
}

TEST(SystemInfo, SignatureFieldsAndProcessorType) {
  SystemInfo info;
  // By hex digit from the right: stepping 2, model 5, family 6, type 1, extended model A.
  info.SetSignature(0x000A1652u | (1u << 12));  // type 1, ext family 0, ext model 0xA
  EXPECT_EQ(info.cpuType, "Overdrive");
  EXPECT_EQ(info.family, 6);
  EXPECT_EQ(info.model, 5);
  EXPECT_EQ(info.stepping, 2);
  EXPECT_EQ(info.extendedModel, 0xA);
  // Type 3 has no name and gives an empty text; the F in bits 20 to 23 is the extended family.
  info.SetSignature(0x00F00F00u | (3u << 12));
  EXPECT_EQ(info.cpuType, "");
  EXPECT_EQ(info.extendedFamily, 0x0F);
  info.vendor = "GenuineIntel";
  info.brand = "Test CPU";
  // The same object is used again, so the extended family must fall from 15 back to 0. Type 0
  // reads "OEM".
  info.SetSignature(0x00000623u);
  EXPECT_EQ(CpuNameText(info), "OEM GenuineIntel [Test CPU] f:6 m:2 s:3 Xm:0 Xf:0");
}

// The names follow an order of their own, not that of the bits: RDTSC is bit 4 but comes after
// SSE, bit 25.
TEST(SystemInfo, FeatureTextListsSetBitsInOrderWithoutTrailingSlash) {
  struct Case {
    uint32_t flags, extended;
    const char* text;
  } cases[] = {
      {(1u << 25) | (1u << 26), 0, "SSE/SSE2"},
      {0, 0, ""},
      {(1u << 4), 0, "RDTSC"},
      {(1u << 23) | (1u << 25) | (1u << 4), (1u << 24) | (1u << 30) | (1u << 31),
       "MMX/MMX+/3DNOW!/3DNOW!+/SSE/RDTSC"},
  };
  for (const Case& c : cases) {
    SystemInfo info;
    info.featureFlags = c.flags;
    info.extendedFeatureFlags = c.extended;
    EXPECT_EQ(CpuFeaturesText(info), c.text);
  }
}

TEST(SystemInfo, LinuxDescriptionFromReleaseFile) {
  // The PRETTY_NAME value loses its quotes and follows a comma; with no release text the comma
  // goes too.
  EXPECT_EQ(LinuxVersionText("Linux", "6.1.0-18-amd64",
                             "ID=debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Linux 6.1.0-18-amd64, Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(LinuxVersionText("Linux", "5.4", ""), "Linux 5.4");
}

TEST(SystemInfo, ThisMachineIsDescribed) {
  // Real values differ between machines, so only what holds on any x86-64 Linux is checked, such
  // as the vendor's 12 characters.
  const SystemInfo& info = SystemInfo::Instance();
  EXPECT_EQ(info.vendor.size(), 12u);
  EXPECT_FALSE(info.brand.empty());
  EXPECT_TRUE(info.HasFeature(4));  // every x86-64 processor has a time-stamp counter
  EXPECT_GT(info.physicalMb, 0u);
  EXPECT_GT(info.virtualMb, 0u);
  EXPECT_NE(info.osVersion, "Unknown");
}

struct WindowsCase {
  const char* what;
  // In the table: full or basic record, platform (2 for NT, 1 for 95 to Me, 0 for Win32s), major,
  // minor, build, service pack, product type (1 workstation, 3 server), suite bits.
  WindowsVersionRecord version;
  // A product text, which decides the NT 4 edition when the record is basic, and the flag that
  // turns Service Pack 6 into 6a.
  WindowsRegistryFacts registry;
  const char* text;  // nullptr: the text cannot be built
};

TEST(WindowsVersionText, ProductEditionAndServicePack) {
  // The build is the low 16 bits: 0x04000565 gives 0x0565, 1381. Suite 0x82 holds both the 0x80
  // and 0x02 bits, and Datacenter wins over Enterprise. An empty service pack leaves two blanks
  // before "(Build".
  const WindowsCase cases[] = {
      {"Windows 7 Professional SP1",
       {true, 2, 6, 1, 7601, "Service Pack 1", 1, 0},
       {},
       "Microsoft Windows 7, Professional Service Pack 1 (Build 7601)"},
      {"Windows 7 Home",
       {true, 2, 6, 1, 7600, "", 1, 0x200},
       {},
       "Microsoft Windows 7, Home Edition  (Build 7600)"},
      {"Server 2008 R2",
       {true, 2, 6, 1, 7600, "", 3, 0x2},
       {},
       "Microsoft Server 2008 R2, Server 4.0, Enterprise Edition  (Build 7600)"},
      {"Windows 10",
       {true, 2, 10, 0, 19045, "", 1, 0},
       {},
       "Microsoft Windows 10, build 19045, Professional  (Build 19045)"},
      {"Server 2003 Web",
       {true, 2, 5, 2, 3790, "Service Pack 2", 3, 0x400},
       {},
       "Microsoft Windows Server 2003 family, Web Edition Service Pack 2 (Build 3790)"},
      {"Server 2003 Datacenter",
       {true, 2, 5, 2, 3790, "", 3, 0x82},
       {},
       "Microsoft Windows Server 2003 family, Datacenter Edition  (Build 3790)"},
      {"2000 Advanced Server",
       {true, 2, 5, 0, 2195, "", 3, 0x2},
       {},
       "Microsoft Windows 2000 Advanced Server  (Build 2195)"},
      {"NT 4 Workstation SP6a",
       {true, 2, 4, 0, 1381, "service pack 6", 1, 0},
       {{}, true},
       "Microsoft Windows NT Workstation 4.0 Service Pack 6a (Build 1381)"},
      {"NT 4 SP6 without hotfix",
       {true, 2, 4, 0, 1381, "Service Pack 6", 1, 0},
       {{}, false},
       "Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)"},
      {"NT 4 basic record",
       {false, 2, 4, 0, 0x04000565, "Service Pack 3", 0, 0},
       {std::string("lanmannt"), false},
       "Microsoft Windows NT Server 4.0 Service Pack 3 (Build 1381)"},
      {"basic record, registry unreadable", {false, 2, 4, 0, 1381, "", 0, 0}, {}, nullptr},
      {"Windows 95 OSR2", {false, 1, 4, 0, 950, " C", 0, 0}, {}, "Microsoft Windows 95 OSR2 "},
      {"Windows 98 SE", {false, 1, 4, 10, 2222, " A", 0, 0}, {}, "Microsoft Windows 98 SE "},
      {"Windows Me", {false, 1, 4, 90, 3000, "", 0, 0}, {}, "Microsoft Windows Millennium Edition"},
      {"Win32s", {false, 0, 1, 0, 0, "", 0, 0}, {}, "Microsoft Win32s"},
      {"unknown platform", {false, 7, 1, 0, 0, "", 0, 0}, {}, ""},
  };
  for (const WindowsCase& c : cases) {
    std::optional<std::string> text = WindowsVersionText(c.version, c.registry);
    // No text and an empty text differ: an unknown platform must still return a value, "".
    if (c.text == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.what;
    } else {
      ASSERT_TRUE(text.has_value()) << c.what;
      EXPECT_EQ(*text, c.text) << c.what;
    }
  }
}

TEST(WindowsVersionText, LongServicePackIsCutTo127Characters) {
  // The limit counts the whole text, not the service pack alone: "Microsoft Windows 7,
  // Professional " already takes 34 of the 127 characters.
  WindowsVersionRecord version{true, 2, 6, 1, 7601, std::string(200, 'x'), 1, 0};
  std::optional<std::string> text = WindowsVersionText(version, {});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 127u);
}

}  // namespace
