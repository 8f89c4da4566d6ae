-- The documentation's Markdown as pages of the page's guide: links between
-- the documents lead to their pages, pictures to the guide's copy of
-- docs/images, and a link to a file the guide does not hold keeps only its
-- text. Tables keep no alignment or widths of their own (the pages allow
-- no inline styles), and each page is titled by its first heading.
local pages = {}
for name in string.gmatch(os.getenv("VANTORIL_GUIDE_PAGES") or "", "[^;]+") do
  pages[name] = true
end

-- docs/x.md, x.md, ../README.md (with an anchor or not) as the guide's page.
local function pageOf(target)
  local path, anchor = target:match("^([^#]*)(#?.*)$")
  if path == "" then return target end
  path = path:gsub("^%./", ""):gsub("^docs/", "")
  if path == "../README.md" or path == "README.md" then path = "readme.md" end
  local name = path:match("^([%w%-_]+)%.md$")
  if name and pages[name] then return name .. ".html" .. anchor end
  return nil
end

local function isExternal(target)
  return target:match("^%a[%w+.-]*:") ~= nil
end

function Link(link)
  if isExternal(link.target) or link.target:match("^#") then return link end
  local target = pageOf(link.target)
  if target then
    link.target = target
    return link
  end
  return link.content
end

function Image(image)
  if not isExternal(image.src) then image.src = image.src:gsub("^docs/", "") end
  return image
end

function Table(table)
  for i, spec in ipairs(table.colspecs) do
    table.colspecs[i] = {pandoc.AlignDefault, pandoc.ColWidthDefault}
  end
  return table
end

function Pandoc(document)
  if not document.meta.pagetitle then
    for _, block in ipairs(document.blocks) do
      if block.t == "Header" and block.level == 1 then
        document.meta.pagetitle = pandoc.utils.stringify(block.content)
        break
      end
    end
  end
  return document
end
