// Every set of pictures the program ships shows pictures: none is of one
// colour, and the pictures of a set differ from each other. (The ribbon's
// pictures are checked with the ribbon.)
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gui_test.h"
#include "imaging/pngdecoder.h"
#include "project/newproj_dialog.h"
#include "project/tree_pane.h"

namespace fs = std::filesystem;

TEST(PictureSets, TheCompletionPicturesCompiledIn) {
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (int id : kCompletionIconResources) {
    const std::vector<uint8_t>* bytes = FindPngResource(id);
    ASSERT_NE(bytes, nullptr) << id;
    wxMemoryInputStream in(bytes->data(), bytes->size());
    pictures.emplace_back("completion " + std::to_string(id), wxImage(in, wxBITMAP_TYPE_PNG));
  }
  qk::test::ExpectDistinctPictures(pictures);
}

TEST(PictureSets, TheNewProjectDialogsTypePictures) {
  CDiaNewProj dlg(nullptr);
  wxImageList* images = dlg.typeList->GetImageList(wxIMAGE_LIST_NORMAL);
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->GetImageCount(), 3);
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (int i = 0; i < images->GetImageCount(); ++i)
    pictures.emplace_back("project type " + std::to_string(i), images->GetBitmap(i).ConvertToImage());
  qk::test::ExpectDistinctPictures(pictures);
}

TEST(PictureSets, ThePicturesOfTheInstallFolder) {
  const fs::path data = fs::path(QK_SOURCE_DIR) / "data";
  auto bytesOf = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The picture a new project starts with; the templates' projects carry it
  // as their own, so it may recur.
  const std::string projectPicture = bytesOf(data / "image/main.png");
  ASSERT_FALSE(projectPicture.empty());
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = fs::relative(entry.path(), data).string();
    wxImage image(wxString::FromUTF8(entry.path().string()), wxBITMAP_TYPE_PNG);
    if (entry.path() != data / "image/main.png" && bytesOf(entry.path()) == projectPicture) {
      EXPECT_FALSE(qk::test::IsOneColour(image)) << name;
      continue;
    }
    pictures.emplace_back(name, image);
  }
  ASSERT_GE(pictures.size(), 9u);  // the completion pictures, the project picture, the templates' own
  qk::test::ExpectDistinctPictures(pictures);
}

TEST(PictureSets, TheProjectTreesPictures) {
  std::unique_ptr<wxImageList> images(CMyProjectsManagerView::MakeTreeImages());
  ASSERT_EQ(images->GetImageCount(), kTreeImageCount);
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (int i = 0; i < images->GetImageCount(); ++i) {
    wxImage image = images->GetBitmap(i).ConvertToImage();
    EXPECT_TRUE(image.HasAlpha() || image.HasMask()) << i;  // drawn on a transparent ground
    pictures.emplace_back("tree " + std::to_string(i), image);
  }
  qk::test::ExpectDistinctPictures(pictures);
}

TEST(PictureSets, TheFileTypeIcons) {
  const fs::path ico = fs::path(QK_SOURCE_DIR) / "data/ico";
  std::vector<std::pair<std::string, wxImage>> pictures;
  for (const char* name : {"QKproj.ico", "QKDoc.ico", "qll.ico"}) {
    wxImage image(wxString::FromUTF8((ico / name).string()), wxBITMAP_TYPE_ICO);
    ASSERT_TRUE(image.IsOk()) << name;
    EXPECT_EQ(image.GetWidth(), 32) << name;
    pictures.emplace_back(name, image);
  }
  qk::test::ExpectDistinctPictures(pictures);
}
